// Meshes, instanced: each instance brings its model matrix. Trails use the
// same shader with the model matrix held at identity. Bend.glsl comes
// first, and LIT is defined for the lit variant: the light is worked out
// per vertex, which is exact for the flat faces of the track. Without a
// picture (TEXTURED) the colour, light and fog are all done here and the
// pixels only take the one colour they are given: a software renderer pays
// for every value it carries to each pixel, and on the flat, evenly
// coloured faces of the track the result is the same. With SPHERE the mesh
// is a box holding a ball, and Surface.frag draws the ball itself.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;

uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uUvTransform;  // xy: tiling, zw: offset
#ifdef LIT
uniform vec3 uLightDirection;  // towards the light, unit length
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif

#if defined(SPHERE)
// A box around a ball: the pixels find the ball along their view rays.
uniform vec4 uColor;
out vec3 vViewPoint;
flat out vec3 vCentre;  // in view space, as are the points
flat out float vRadius;
flat out vec4 vBase;
flat out float vFog;
#elif defined(TEXTURED)
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
out float vFog;
#else
uniform vec4 uColor;
uniform vec3 uFogColor;
out vec4 vShade;
#endif

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 world = (model * vec4(aPosition, 1.0)).xyz;
    vec4 view = uView * vec4(BendPoint(world), 1.0);
    gl_Position = uProjection * view;
#ifdef SPHERE
    // The box's corners are as far from its centre along each axis as the
    // ball's radius; the ball is scaled evenly.
    vViewPoint = view.xyz;
    vCentre = (uView * vec4(BendPoint(model[3].xyz), 1.0)).xyz;
    vRadius = abs(aPosition.x) * length(model[0].xyz);
    vBase = uColor * aColor;
    vFog = FogFactor(-vCentre.z);
#else
    vec3 light;
#ifdef LIT
    // Dividing by the squared axis scales turns the model matrix into its
    // inverse transpose for rotations with any scale along the axes.
    vec3 axisScale = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                          dot(model[2].xyz, model[2].xyz));
    vec3 normal = normalize(mat3(model) * (aNormal / axisScale));
    light = uAmbient + uLightColor * max(dot(normal, uLightDirection), 0.0);
#else
    light = vec3(1.0);
#endif
#ifdef TEXTURED
    vLight = light;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vFog = FogFactor(-view.z);
#else
    vec4 base = uColor * aColor;
    vShade = vec4(mix(uFogColor, base.rgb * light, FogFactor(-view.z)), base.a);
#endif
#endif
}
